// The room page's access and settings: my rights and the seven settings change only here.
#include "room/screen/RoomScreen.h"


namespace kv::room {

// The session gets the new rights before changed() goes out, so a slot that asks the session sees
// them already.
void RoomScreen::applyAccess(const core::RoomAccess& access)
{
    m_access = access;
    m_session->setMyAccess(m_access);
    Q_EMIT changed();
    redraw();
}

// The common end of the setters below: each stores its value first, then comes here. After
// disposal the value is kept but nothing is announced or drawn.
void RoomScreen::settingsChanged()
{
    if (m_disposed)
        return;
    Q_EMIT changed();
    redraw();
}

void RoomScreen::setCameraAccess(const core::AccessLevel& level)
{
    m_settings.accessCamera = level;
    settingsChanged();
}

void RoomScreen::setPrivateAccess(const core::AccessLevel& level)
{
    m_settings.accessPrivate = level;
    // The private access is held twice, in the page's settings and in the session's profile; both
    // must change together.
    m_session->profile().roomPmAccess = level;
    settingsChanged();
}

void RoomScreen::setMicAccess(const core::AccessLevel& level)
{
    m_settings.accessMic = level;
    settingsChanged();
}

void RoomScreen::setLockMode(const core::LockMode& mode)
{
    m_settings.lockMode = mode;
    settingsChanged();
}

void RoomScreen::setBackground(const QString& background)
{
    m_settings.background = background;
    settingsChanged();
}

void RoomScreen::setBarColors(const std::optional<core::BarColors>& colors)
{
    m_settings.barColors = colors;
    settingsChanged();
}

void RoomScreen::setWelcome(const core::WelcomeMessage& welcome)
{
    m_settings.welcomeMessage = welcome;
    applyWelcomeToSession();
    settingsChanged();
}

}  // namespace kv::room
