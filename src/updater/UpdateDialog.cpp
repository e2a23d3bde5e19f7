#include "updater/UpdateDialog.h"

#include "core/async/Spawn.h"
#include "core/net/UrlPaths.h"
#include "updater/InstallerLaunch.h"
#include "updater/UpdateChecker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <cmath>

namespace kv::updater {

namespace {
constexpr int kCardMaxWidth = 380;
const QColor kGold(0xE3, 0xA0, 0x11);
const QColor kCard(0x1E, 0x1B, 0x27);
const QColor kText(0xF2, 0xEE, 0xF8);
const QColor kFailed(0xFF, 0x8A, 0x80);
}  // namespace

UpdateDialog::UpdateDialog(UpdateChecker& checker, core::AppLang lang, Actions actions, QWidget* parent)
    : QWidget(parent), m_checker(checker), m_tr(lang), m_actions(std::move(actions))
{
    if (!m_actions.exit)
        m_actions.exit = [](int code) { QCoreApplication::exit(code); };
    if (!m_actions.openDownloadPage)
        m_actions.openDownloadPage = &updater::openDownloadPage;
    if (!m_actions.clientFactory)
        m_actions.clientFactory = [] { return std::make_unique<QNetworkAccessManager>(); };

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("updateCard"));
    m_card->setMaximumWidth(kCardMaxWidth);
    m_card->setStyleSheet(
        QStringLiteral("#updateCard { background: %1; border-radius: 18px; border: 1px solid %2; }"
                       "QLabel { color: %3; }"
                       "QPushButton { background: %2; color: %1; border: none; border-radius: 10px;"
                       " padding: 10px 18px; font-weight: 700; }"
                       "QPushButton:disabled { background: #5A4A2A; color: #B8AFC8; }"
                       "QPushButton[flat=\"true\"] { background: transparent; color: %3; font-weight: 400; }")
            .arg(kCard.name(), kGold.name(), kText.name()));

    m_badge = new QLabel(QStringLiteral("⬇"), m_card);
    m_badge->setFixedSize(64, 64);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: #1E1B27; border-radius: 32px; font-size: 28px;")
                               .arg(kGold.name()));
    m_title = new QLabel(m_card);
    m_title->setStyleSheet(QStringLiteral("font-size: 19px; font-weight: 800;"));
    m_body = new QLabel(m_card);
    m_version = new QLabel(m_card);
    m_version->setStyleSheet(
        QStringLiteral("border: 1px solid %1; border-radius: 10px; padding: 2px 10px; color: %1;").arg(kGold.name()));
    m_bar = new QProgressBar(m_card);
    m_bar->setFixedHeight(8);
    m_bar->setTextVisible(false);
    m_status = new QLabel(m_card);
    m_failed = new QLabel(m_card);
    m_failed->setStyleSheet(QStringLiteral("color: %1;").arg(kFailed.name()));
    m_install = new QPushButton(m_card);
    m_download = new QPushButton(m_card);
    m_exit = new QPushButton(m_card);
    m_exit->setFlat(true);
    for (QLabel* l : {m_title, m_body, m_version, m_status, m_failed}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(l != m_version);
        l->setAlignment(Qt::AlignCenter);
    }

    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(24, 24, 24, 20);
    card->setSpacing(12);
    card->addWidget(m_badge, 0, Qt::AlignHCenter);
    card->addWidget(m_title);
    card->addWidget(m_body);
    card->addWidget(m_version, 0, Qt::AlignHCenter);
    card->addWidget(m_bar);
    card->addWidget(m_status);
    card->addWidget(m_failed);
    card->addWidget(m_install);
    card->addWidget(m_download);
    card->addWidget(m_exit);

    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(m_card, 0, Qt::AlignHCenter);
    outer->addStretch();

    connect(m_install, &QPushButton::clicked, this, [this] { core::spawn(install()); });
    connect(m_download, &QPushButton::clicked, this, [this] { m_actions.openDownloadPage(downloadUrl()); });
    connect(m_exit, &QPushButton::clicked, this, [this] { m_actions.exit(0); });
    connect(&m_checker, &UpdateChecker::changed, this, &UpdateDialog::refresh);
    setLanguage(lang);
}

bool UpdateDialog::isBusy() const
{
    return m_phase == UpdatePhase::downloading || m_phase == UpdatePhase::verifying ||
           m_phase == UpdatePhase::installing;
}

bool UpdateDialog::canAutoInstall() const { return m_checker.sha256().size() == 64; }

QUrl UpdateDialog::downloadUrl() const
{
    if (!m_checker.downloadUrl().isEmpty())
        return QUrl(m_checker.downloadUrl());
    return core::withPath(m_checker.downloadSite(), QStringLiteral("/downloads/KAVELUND-Setup.exe"));
}

void UpdateDialog::setLanguage(core::AppLang lang)
{
    m_tr = core::Translator(lang);
    setLayoutDirection(m_tr.textDirection());
    refresh();
}

void UpdateDialog::refresh()
{
    const bool busy = isBusy();
    const bool autoInstall = canAutoInstall();
    m_title->setText(m_tr.tr("update_required_title"));
    m_body->setText(m_tr.tr(autoInstall ? "update_required_body_auto" : "update_required_body"));
    m_version->setVisible(!m_checker.latestVersion().isEmpty());
    m_version->setText(m_tr.tr("update_new_version") + QStringLiteral(": ") + m_checker.latestVersion());

    m_bar->setVisible(autoInstall && busy);
    const bool known = m_phase == UpdatePhase::downloading && m_progress.has_value();
    if (known) {
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::lround(std::clamp(*m_progress, 0.0, 1.0) * 1000)));
    } else {
        m_bar->setRange(0, 0);  // runs without a value
    }
    QString phaseText;
    switch (m_phase) {
    case UpdatePhase::downloading: phaseText = m_tr.tr("update_downloading"); break;
    case UpdatePhase::verifying: phaseText = m_tr.tr("update_verifying"); break;
    case UpdatePhase::installing: phaseText = m_tr.tr("update_installing"); break;
    default: break;
    }
    if (known)
        phaseText += QStringLiteral(" %1%").arg(std::lround(*m_progress * 100));
    m_status->setText(phaseText);
    m_status->setVisible(autoInstall && busy);
    m_failed->setText(m_tr.tr("update_install_failed"));
    m_failed->setVisible(autoInstall && m_phase == UpdatePhase::failed);

    m_install->setText(m_tr.tr("update_install_now"));
    m_install->setVisible(autoInstall);
    m_install->setEnabled(!busy);
    m_download->setText(m_tr.tr("update_download"));
    m_download->setVisible(!autoInstall || (m_showManualDownload && !busy));
    m_download->setFlat(autoInstall);
    m_exit->setText(m_tr.tr("update_exit"));
    m_exit->setVisible(!busy);
}

void UpdateDialog::onProgress(UpdatePhase phase, std::optional<double> fraction)
{
    m_phase = phase;
    m_progress = fraction;
    refresh();
}

QCoro::Task<> UpdateDialog::install()
{
    if (isBusy())
        co_return;
    onProgress(UpdatePhase::downloading, 0.0);
    QPointer<UpdateDialog> self(this);
    const QUrl url = downloadUrl();
    UpdateInstaller::Launcher launcher = m_actions.launcher;
    if (!launcher)
        launcher = [url](QString path) { return launchInstaller(std::move(path), url); };
    auto installer = std::make_unique<UpdateInstaller>(m_actions.clientFactory, launcher, m_actions.limits);
    auto progress = [self](UpdatePhase phase, std::optional<double> fraction) {
        if (self)
            self->onProgress(phase, fraction);
    };
    QString failure;
    try {
        const QString sha = m_checker.sha256();
        const QString version = m_checker.latestVersion();
        (void)co_await installer->downloadVerifyInstall(progress, sha, url, version);
    } catch (...) {
        failure = core::currentExceptionText();
    }
    if (failure.isEmpty()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(600));
        if (self)
            self->m_actions.exit(0);
        co_return;
    }
    qDebug().noquote() << "update install failed: " + failure;
    if (!self)
        co_return;
    m_showManualDownload = true;
    onProgress(UpdatePhase::failed, std::nullopt);
}

void UpdateDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(0.82 * 255)));
}

void UpdateDialog::keyPressEvent(QKeyEvent* event)
{
    // No escape or back action: the card stays until the app ends.
    event->accept();
}

}  // namespace kv::updater
