/*
 * Builds its rows once, in the constructor, from the list it is given, so a changed list needs a
 * new sheet. Clicks leave through the two callbacks, and the sheet itself changes neither the
 * accounts nor its rows. Rows and delete buttons are stored in step: the same index means the same
 * account in both.
 */
#include "lobby/entry/SavedAccountsSheet.h"

#include "core/pictures/PictureView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::lobby {

QString SavedAccountsSheet::portLabelKey(int port)
{
    if (port == 0)
        return QStringLiteral("port_guest");
    if (port == 2)
        return QStringLiteral("port_registered");
    // Catches 1 and every other value, so a port of 7 is also labelled as moderator.
    return QStringLiteral("port_moderator");
}

SavedAccountsSheet::SavedAccountsSheet(const QList<SavedAccount>& accounts, core::DiskImageCache& pictures,
                                       const core::Translator& t, std::function<void(const SavedAccount&)> apply,
                                       std::function<void(const QString& key)> remove, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("savedAccountsSheet"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    auto* title = new QLabel(t.tr("saved_accounts"), this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    for (const SavedAccount& a : accounts) {
        auto* row = new QPushButton(this);
        row->setFlat(true);
        row->setMinimumHeight(52);
        auto* line = new QHBoxLayout(row);
        auto* avatar = new core::PictureView(pictures, row);
        avatar->setCircular(true);
        avatar->setFixedSize(36, 36);
        // Lets a click on the picture reach the row button beneath it.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (a.avatar)
            avatar->setUrl(*a.avatar);
        line->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(a.name, row);
        // Left to itself, QLabel detects rich text, and a name containing HTML tags would be shown
        // as formatting.
        name->setTextFormat(Qt::PlainText);
        auto* port = new QLabel(t.tr(portLabelKey(a.port)), row);
        port->setTextFormat(Qt::PlainText);
        port->setStyleSheet(QStringLiteral("color: #8A8A8A;"));
        texts->addWidget(name);
        texts->addWidget(port);
        line->addLayout(texts, 1);
        auto* del = new QPushButton(QStringLiteral("🗑"), row);
        del->setFlat(true);
        del->setObjectName(QStringLiteral("deleteSavedAccount"));
        line->addWidget(del);
        column->addWidget(row);
        m_rows.push_back(row);
        m_deletes.push_back(del);
        // The account is captured by copy, since the loop's reference may be invalid by the time
        // of the click.
        connect(row, &QPushButton::clicked, this, [apply, a] { apply(a); });
        connect(del, &QPushButton::clicked, this, [remove, key = a.key()] { remove(key); });
    }
}

}  // namespace kv::lobby
