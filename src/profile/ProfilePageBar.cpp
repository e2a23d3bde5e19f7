/*
 * Builds a one-row bar from a back button, a title and whatever actions are added later. The title
 * takes the spare width, so each widget given to addAction lands after it, in the order of the
 * calls.
 */
#include "profile/ProfilePageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kv::profile {

ProfilePageBar::ProfilePageBar(const QString& title, std::function<void()> onBack, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageBar"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 4, 8, 4);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setArrowType(layoutDirection() == Qt::RightToLeft ? Qt::RightArrow : Qt::LeftArrow);
    m_back->setAutoRaise(true);
    // Must be read before the connect below moves onBack away; an empty callback hides the button.
    m_back->setVisible(bool(onBack));
    connect(m_back, &QToolButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    m_row->addWidget(m_back);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    // A title holding markup characters is shown as typed instead of being read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    QFont f = m_title->font();
    f.setBold(true);
    f.setPixelSize(18);
    m_title->setFont(f);
    m_row->addWidget(m_title, 1);
}

void ProfilePageBar::addAction(QWidget* action)
{
    action->setParent(this);
    m_row->addWidget(action);
}

}  // namespace kv::profile
