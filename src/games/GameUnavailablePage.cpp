/*
 * Builds a page with one centred label showing a fixed text; label and layout are children of the
 * page and are deleted with it.
 */
#include "games/GameUnavailablePage.h"

#include "games/GameTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv::games {

GameUnavailablePage::GameUnavailablePage(QWidget* parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("gameUnavailablePage"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(GameTexts::unavailablePage);
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

}  // namespace kv::games
