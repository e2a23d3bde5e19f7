/*
 * Builds the page's column from translation keys and keeps m_selected in step with the radio
 * group. The button ids are indexes into levels(), so the labels, the row names, the first checked
 * row and the click handler all rely on the same order. A click changes only m_selected, which
 * savedResult() returns.
 */
#include "admin/AccessLevelPage.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv::admin {

const QStringList& AccessLevelPage::levels()
{
    static const QStringList values{QStringLiteral("everyone"), QStringLiteral("moderators"), QStringLiteral("none")};
    return values;
}

AccessLevelPage::AccessLevelPage(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                                 core::AppLang language, Texts texts)
    : SettingsPage(window, api, std::move(roomId), language), m_selected(std::move(current))
{
    setTitleKey(texts.title);
    auto* hint = new QLabel(translator().tr(texts.hint));
    hint->setObjectName(QStringLiteral("accessHint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    column()->addWidget(hint);
    column()->addSpacing(12);
    m_group = new QButtonGroup(this);
    const char* labels[] = {texts.everyone, texts.moderators, texts.none};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(translator().tr(labels[i]));
        radio->setObjectName(QStringLiteral("accessRow_") + levels().at(i));
        m_group->addButton(radio, i);
        column()->addWidget(radio);
    }
    // A level outside the three marks nothing: the group must allow no checked row.
    m_group->setExclusive(false);
    if (const qsizetype at = levels().indexOf(m_selected); at >= 0)
        m_group->button(int(at))->setChecked(true);
    m_group->setExclusive(true);
    // idClicked reports clicks, not setChecked() calls, so an unlisted level stays in m_selected
    // until a row is clicked.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < levels().size())
            m_selected = levels().at(id);
    });
    column()->addSpacing(24);
    addSaveButton();
}

// Gives null for an index outside 0..2: the group has no such button, and qobject_cast passes null
// on.
QRadioButton* AccessLevelPage::row(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }

}  // namespace kv::admin
