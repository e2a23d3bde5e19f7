/*
 * Checks that the button texts Qt itself supplies change with the application's language, by
 * applying one language after another to the same QtTranslations object and reading the Cancel
 * button each time.
 */
#include "core/i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using kv::core::AppLang;

QString cancelText()
{
    // A new box is built on each call so that its text is looked up with the tables installed at
    // that moment.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// Qt's own controls speak the chosen language too.
TEST(QtTranslations, StandardButtonsFollowTheLanguage)
{
    kv::core::QtTranslations tables;
    ASSERT_TRUE(tables.apply(AppLang::en));
    const QString english = cancelText();
    EXPECT_TRUE(english.contains("Cancel")) << english.toStdString();

    ASSERT_TRUE(tables.apply(AppLang::ar));
    EXPECT_EQ(cancelText(), QStringLiteral("ألغِ"));

    ASSERT_TRUE(tables.apply(AppLang::fr));
    EXPECT_TRUE(cancelText().contains(QStringLiteral("Annuler"))) << cancelText().toStdString();

    ASSERT_TRUE(tables.apply(AppLang::zh));
    EXPECT_TRUE(cancelText().contains(QStringLiteral("取消"))) << cancelText().toStdString();

    ASSERT_TRUE(tables.apply(AppLang::en));
    // Going back to English has to give the first text again, so nothing of the earlier languages
    // may stay installed.
    EXPECT_EQ(cancelText(), english);
}

}  // namespace
