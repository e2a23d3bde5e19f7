/*
 * Builds the audio dialog and runs it from device replies, user input and a polling timer. The
 * constructor lays out the widgets, shows the panel and calls start(), which loads the saved
 * volume, lists the devices and arms the meter. Each coroutine holds a QPointer to the panel and
 * checks it and m_closed after waiting, since the panel can go meanwhile. Slider moves go through
 * onSlider() to a delayed apply, releases to an immediate one. Hiding, closing and destroying all
 * end in stopTimers().
 */
#include "room/screen/AudioSettingsPanel.h"

#include "core/async/Spawn.h"
#include "room/RoomSessionController.h"
#include "room/sfu/MediaDevices.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoomIcons.h"

#include <QHBoxLayout>
#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcAudioPanel, "kv.room.audiopanel")

constexpr int kSliderSteps = 1000;

// Sliders hold whole steps while the services take 0..1: step 250 is 0.25. Code that sets a slider
// multiplies by kSliderSteps again.
double sliderValue(const QSlider* s) { return double(s->value()) / kSliderSteps; }

QSlider* makeSlider(QWidget* parent, const QString& name)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(0, kSliderSteps);
    return s;
}

QLabel* makePercent(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    // The fixed width keeps the slider beside it from changing length between "5%" and "100%".
    l->setFixedWidth(44);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-weight:700; font-size:13px;"));
    return l;
}

// Makes a titled card and hands its layout back through body, for the caller to add rows below the
// header. The card owns that layout.
QWidget* makeCard(QWidget* parent, const QString& name, const QString& title, const QColor& accent, QVBoxLayout*& body)
{
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    // The object name is the style selector, so the border and background stay on the card and do
    // not spread to its children. Each card needs its own name.
    card->setStyleSheet(QStringLiteral("#%1{background:white; border-radius:12px; border-left:4px solid %2;}")
                            .arg(name, accent.name()));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(12, 8, 12, 10);
    auto* header = new QLabel(title, card);
    header->setTextFormat(Qt::PlainText);
    header->setStyleSheet(QStringLiteral("font-weight:700; color:%1;").arg(accent.darker(130).name()));
    col->addWidget(header);
    body = col;
    return card;
}
}  // namespace

QString percentLabel(double value)
{
    // For example 0.125 becomes 12.5 and is shown as "13%".
    return QString::number(std::lround(value * 100.0)) + QLatin1Char('%');
}

double decayPeak(double shown, double reading)
{
    // A non-finite reading counts as no rise. Shown 0.5 with reading 0.8 gives 0.8; a following
    // 0.1 gives 0.56, then 0.392 if the next is low too.
    if (std::isfinite(reading) && reading >= shown)
        return reading;
    return std::clamp(shown * 0.7, -1.0, 1.0);
}

QString deviceTitle(const sfu::MediaDevice& device)
{
    // The trim only decides whether the label is blank; a label that is used keeps its spaces.
    return device.label.trimmed().isEmpty() ? device.deviceId : device.label;
}

// Builds everything before start(), because the replies write to the sliders, labels and lists
// made here. The panel shows itself, so the caller need not call show().
AudioSettingsPanel::AudioSettingsPanel(QWidget& window, core::AppLang language, RoomSessionController& session,
                                       AudioDeviceService service, core::Scheduler& scheduler)
    : ScrimOverlay(window), m_tr(language), m_session(session), m_service(service), m_scheduler(scheduler)
{
    setObjectName(QStringLiteral("audioSettingsPanel"));
    setModalKey(objectName());
    setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("audioSettingsCard"));
    card->setStyleSheet(QStringLiteral("#audioSettingsCard{background:#F5F5F7; border-radius:16px;}"));
    card->setMaximumWidth(520);
    card->setMinimumWidth(360);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);

    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(roomIcon(QStringLiteral("tune"), QColor(0x42, 0x42, 0x42), 22));
    auto* title = new QLabel(m_tr.tr("audio_settings"), card);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-weight:700; font-size:17px;"));
    m_refresh = new QToolButton(card);
    m_refresh->setObjectName(QStringLiteral("audioRefresh"));
    m_refresh->setToolTip(m_tr.tr("audio_refresh"));
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setAutoRaise(true);
    // Each click starts a fresh load; the epoch in load() makes the newest one win.
    connect(m_refresh, &QToolButton::clicked, this, [this] { core::spawn(load()); });
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_refresh);
    col->addLayout(titleRow);

    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setMaximumWidth(480);
    auto* sections = new QVBoxLayout(content);
    sections->setSpacing(10);

    QVBoxLayout* inBody = nullptr;
    sections->addWidget(makeCard(content, QStringLiteral("audioInputCard"), m_tr.tr("audio_input"),
                                 QColor(0x7C, 0x4D, 0xFF), inBody));
    // Created under content, then moved under the card when its layout takes it. The list gets its
    // own layout, which fillList() empties and refills without touching the meter and level rows
    // below.
    m_inputList = new QWidget(content);
    m_inputList->setObjectName(QStringLiteral("audioInputList"));
    new QVBoxLayout(m_inputList);
    inBody->addWidget(m_inputList);
    m_meter = new QWidget(content);
    m_meter->setObjectName(QStringLiteral("audioLiveMeter"));
    auto* meterCol = new QVBoxLayout(m_meter);
    auto* meterRow = new QHBoxLayout;
    m_meterIcon = new QLabel(m_meter);
    auto* meterLabel = new QLabel(m_tr.tr("audio_live_meter"), m_meter);
    meterLabel->setTextFormat(Qt::PlainText);
    auto* help = new QToolButton(m_meter);
    help->setObjectName(QStringLiteral("audioHelp"));
    help->setToolTip(m_tr.tr("audio_pro_help_title"));
    help->setText(QStringLiteral("?"));
    help->setAutoRaise(true);
    connect(help, &QToolButton::clicked, this, &AudioSettingsPanel::openHelp);
    meterRow->addWidget(m_meterIcon);
    meterRow->addWidget(meterLabel, 1);
    meterRow->addWidget(help);
    meterCol->addLayout(meterRow);
    m_meterBar = new QProgressBar(m_meter);
    m_meterBar->setRange(0, kSliderSteps);
    m_meterBar->setTextVisible(false);
    m_meterBar->setFixedHeight(10);
    m_meterBar->setStyleSheet(QStringLiteral(
        "QProgressBar{background:rgba(0,0,0,0.25); border-radius:5px;} QProgressBar::chunk{border-radius:5px; "
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #43A047,stop:0.5 #9CCC65,stop:1 #FFB300);}"));
    meterCol->addWidget(m_meterBar);
    inBody->addWidget(m_meter);
    // Stays hidden until a reading arrives that showPeak() can show.
    m_meter->hide();
    m_micRow = new QWidget(content);
    m_micRow->setObjectName(QStringLiteral("audioMicLevelRow"));
    auto* micCol = new QVBoxLayout(m_micRow);
    auto* micTitle = new QLabel(m_tr.tr("audio_mic_level"), m_micRow);
    micTitle->setTextFormat(Qt::PlainText);
    micCol->addWidget(micTitle);
    auto* micRow = new QHBoxLayout;
    m_micSlider = makeSlider(m_micRow, QStringLiteral("audioMicSlider"));
    m_micLabel = makePercent(m_micRow);
    micRow->addWidget(m_micSlider, 1);
    micRow->addWidget(m_micLabel);
    micCol->addLayout(micRow);
    inBody->addWidget(m_micRow);
    // Stays hidden until load() or chooseInput() brings a level.
    m_micRow->hide();

    QVBoxLayout* outBody = nullptr;
    sections->addWidget(makeCard(content, QStringLiteral("audioOutputCard"), m_tr.tr("audio_output"),
                                 QColor(0x43, 0xA0, 0x47), outBody));
    m_outputList = new QWidget(content);
    m_outputList->setObjectName(QStringLiteral("audioOutputList"));
    new QVBoxLayout(m_outputList);
    outBody->addWidget(m_outputList);

    QVBoxLayout* volBody = nullptr;
    sections->addWidget(makeCard(content, QStringLiteral("audioAppVolumeCard"), m_tr.tr("audio_app_volume"),
                                 QColor(0xFF, 0xB3, 0x00), volBody));
    auto* volHelp = new QLabel(m_tr.tr("audio_app_volume_help"), content);
    volHelp->setTextFormat(Qt::PlainText);
    volHelp->setWordWrap(true);
    volHelp->setStyleSheet(QStringLiteral("font-size:12px; color:#757575;"));
    volBody->addWidget(volHelp);
    auto* volRow = new QHBoxLayout;
    m_volumeSlider = makeSlider(content, QStringLiteral("audioAppVolumeSlider"));
    m_volumeLabel = makePercent(content);
    volRow->addWidget(m_volumeSlider, 1);
    volRow->addWidget(m_volumeLabel);
    volBody->addLayout(volRow);
    sections->addStretch(1);
    scroll->setWidget(content);
    col->addWidget(scroll, 1);

    auto* close = new QPushButton(m_tr.tr("close"), card);
    close->setObjectName(QStringLiteral("audioClose"));
    close->setStyleSheet(
        QStringLiteral("QPushButton{background:#6A4CFF;color:white;border-radius:10px;padding:8px 18px;font-weight:700;}"));
    connect(close, &QPushButton::clicked, this, &AudioSettingsPanel::dismiss);
    col->addWidget(close);

    for (QSlider* s : {m_volumeSlider, m_micSlider}) {
        // A key or wheel change without a press is a drag that ended at once.
        connect(s, &QSlider::valueChanged, this, [this, s] { onSlider(s, !s->isSliderDown()); });
        // The last drag step has only started the delay, so the release applies the final value at
        // once and, for the app volume, saves it.
        connect(s, &QSlider::sliderReleased, this, [this, s] { onSlider(s, true); });
    }
    {
        // The sliders are already connected: without the blocker this first value would count as a
        // user change and save full volume over the stored one before it is loaded.
        const QSignalBlocker block(m_volumeSlider);
        m_volumeSlider->setValue(kSliderSteps);
    }
    m_volumeLabel->setText(percentLabel(m_appVolume));
    // Both lists are still unset here, so this shows the loading bars.
    showLists();
    setCard(card);
    show();
    raise();
    start();
}

// Covers a panel destroyed without having been hidden or closed; otherwise this emits nothing
// more.
AudioSettingsPanel::~AudioSettingsPanel() { stopTimers(); }

void AudioSettingsPanel::hideEvent(QHideEvent* event)
{
    stopTimers();
    ScrimOverlay::hideEvent(event);
}

void AudioSettingsPanel::closeEvent(QCloseEvent* event)
{
    stopTimers();
    ScrimOverlay::closeEvent(event);
}

// Ends the panel's activity. It can run several times, from hide, close and destruction, so
// m_closed lets closing() out once. Nothing sets m_closed back to false: a hidden panel stays
// stopped even if it is shown again.
void AudioSettingsPanel::stopTimers()
{
    if (!m_closed)
        Q_EMIT closing();
    m_closed = true;
    m_meterTimer.reset();
    // A drag value still waiting for its delay is dropped here, not applied.
    m_volumeTimer.reset();
    m_levelTimer.reset();
}

void AudioSettingsPanel::start()
{
    QPointer<AudioSettingsPanel> self(this);
    // The lambda captures nothing and takes its data as parameters: these are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the first wait.
    core::spawn([](QPointer<AudioSettingsPanel> self, AudioDeviceService service) -> QCoro::Task<> {
        const double v = co_await service.loadAppVolume();
        if (!self || self->m_closed)
            co_return;
        self->m_appVolume = v;
        // Showing the stored volume must not look like a user change, which would apply and save
        // it again.
        const QSignalBlocker block(self->m_volumeSlider);
        self->m_volumeSlider->setValue(int(std::lround(v * kSliderSteps)));
        self->m_volumeLabel->setText(percentLabel(v));
    }(self, m_service));
    core::spawn(load());
    armMeter();
}

// Arms a single tick that polls once and arms the next one. The tick does not wait for the reply,
// so a slow reading does not hold up the rhythm. Once the panel is closed the chain ends here.
void AudioSettingsPanel::armMeter()
{
    m_meterTimer.reset();
    if (m_closed)
        return;
    m_meterTimer = m_scheduler.after(kMeterTick, [this] {
        core::spawn(pollPeak());
        armMeter();
    });
}

// Reloads both device lists and the microphone level. The old lists are dropped first so that the
// loading bars show during the wait; the results are gathered in locals and stored together at the
// end.
QCoro::Task<> AudioSettingsPanel::load()
{
    QPointer<AudioSettingsPanel> self(this);
    // A copy in the coroutine frame, so that the calls below do not reach through a panel that may
    // be gone.
    AudioDeviceService service = m_service;
    // Numbers this load. If a refresh starts load 3 while load 2 is waiting, load 2 finds the
    // epoch changed and drops its result.
    const quint64 epoch = ++m_loadEpoch;
    m_inputs.reset();
    m_outputs.reset();
    showLists();
    QList<sfu::MediaDevice> inputs, outputs;
    std::optional<double> level;
    try {
        inputs = co_await service.listInputs();
        outputs = co_await service.listOutputs();
        level = co_await service.getMicVolume();
    } catch (...) {
        // A routine device error: shown as empty lists, the refresh tries again.
        qCWarning(lcAudioPanel).noquote() << "listing the audio devices failed:" << core::currentExceptionText();
        // One failed call discards the others' results too: if the outputs fail after the inputs
        // were listed, both lists end up empty and the level row is hidden.
        inputs.clear();
        outputs.clear();
        level.reset();
    }
    // self must be tested first, as the other two read members of the panel.
    if (!self || self->m_closed || epoch != self->m_loadEpoch)
        co_return;
    self->m_inputs = inputs;
    self->m_outputs = outputs;
    self->m_micLevel = level;
    if (sfu::MediaDevices* devices = self->m_session.mediaDevices()) {
        // The room's current device is only the starting choice; an id already selected survives a
        // refresh.
        if (!self->m_selectedInputId)
            self->m_selectedInputId = devices->audioInputId();
        if (!self->m_selectedOutputId)
            self->m_selectedOutputId = devices->audioOutputId();
    }
    self->showLists();
    self->showMicLevel();
}

void AudioSettingsPanel::showLists()
{
    fillList(m_inputList, m_inputs, m_selectedInputId, true);
    fillList(m_outputList, m_outputs, m_selectedOutputId, false);
}

// Rebuilds one list for its three cases: no value means still loading, an empty list means no
// devices, otherwise one row per device. The input flag decides which choose method a row calls.
void AudioSettingsPanel::fillList(QWidget* list, const std::optional<QList<sfu::MediaDevice>>& devices,
                                  const std::optional<QString>& selected, bool input)
{
    QLayout* l = list->layout();
    while (QLayoutItem* item = l->takeAt(0)) {
        // A row's click may lead back here before its signal has returned, so the widget is
        // deleted later, from the event loop.
        if (item->widget())
            item->widget()->deleteLater();
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    if (!devices) {
        auto* busy = new QProgressBar(list);
        busy->setObjectName(QStringLiteral("audioListLoading"));
        // A range of 0 to 0 makes the bar a busy indicator without a value.
        busy->setRange(0, 0);
        busy->setFixedHeight(4);
        busy->setTextVisible(false);
        l->addWidget(busy);
        return;
    }
    if (devices->isEmpty()) {
        auto* none = new QLabel(m_tr.tr("audio_no_devices"), list);
        none->setObjectName(QStringLiteral("audioNoDevices"));
        none->setTextFormat(Qt::PlainText);
        none->setStyleSheet(QStringLiteral("color:#757575;"));
        l->addWidget(none);
        return;
    }
    for (const sfu::MediaDevice& d : *devices) {
        // Device labels come from the system: plain text, one line.
        auto* row = new QRadioButton(list);
        row->setObjectName(QStringLiteral("audioDeviceRow"));
        // Keeps the full id on the row, since the visible text may be cut at 380 pixels.
        row->setProperty("deviceId", d.deviceId);
        row->setText(row->fontMetrics().elidedText(deviceTitle(d), Qt::ElideRight, 380));
        row->setChecked(selected && *selected == d.deviceId);
        // The checks follow the selected id, not Qt's own grouping; choosing a device rebuilds the
        // rows with the new check.
        row->setAutoExclusive(false);
        // Captures the device by value, because a reload replaces the list it came from.
        connect(row, &QRadioButton::clicked, this, [this, d, input] {
            core::spawn(input ? chooseInput(d) : chooseOutput(d));
        });
        l->addWidget(row);
    }
}

// Switches the microphone, then reads the level again for the row below the list. The device is
// taken by value so that it outlives the clicked row. Each wait is followed by its own check of
// the panel.
QCoro::Task<> AudioSettingsPanel::chooseInput(sfu::MediaDevice device)
{
    QPointer<AudioSettingsPanel> self(this);
    AudioDeviceService service = m_service;
    co_await service.selectInput(device);
    if (!self || self->m_closed)
        co_return;
    // Set only after the switch has returned: if that throws, the former id stays selected.
    self->m_selectedInputId = device.deviceId;
    const auto level = co_await service.getMicVolume();
    if (!self || self->m_closed)
        co_return;
    self->m_micLevel = level;
    self->showLists();
    self->showMicLevel();
}

QCoro::Task<> AudioSettingsPanel::chooseOutput(sfu::MediaDevice device)
{
    QPointer<AudioSettingsPanel> self(this);
    AudioDeviceService service = m_service;
    co_await service.selectOutput(device);
    if (!self || self->m_closed)
        co_return;
    self->m_selectedOutputId = device.deviceId;
    self->showLists();
}

void AudioSettingsPanel::showMicLevel()
{
    // No level means it cannot be shown or set, so the whole row goes.
    m_micRow->setVisible(m_micLevel.has_value());
    if (!m_micLevel)
        return;
    // Shows the device's level without sending it back as a user change.
    const QSignalBlocker block(m_micSlider);
    m_micSlider->setValue(int(std::lround(*m_micLevel * kSliderSteps)));
    m_micLabel->setText(percentLabel(*m_micLevel));
}

// Common path for both sliders: updates the stored value and the label at once, then hands the
// value on. released means the change is final.
void AudioSettingsPanel::onSlider(QSlider* slider, bool released)
{
    const double v = sliderValue(slider);
    if (slider == m_volumeSlider) {
        m_appVolume = v;
        m_volumeLabel->setText(percentLabel(v));
        applyAppVolume(v, released);
    } else {
        m_micLevel = v;
        m_micLabel->setText(percentLabel(v));
        applyMicLevel(v, released);
    }
}

void AudioSettingsPanel::applyAppVolume(double value, bool persist)
{
    // Drops the waiting value first, so an older drag step cannot land after this one.
    m_volumeTimer.reset();
    if (m_closed)
        return;
    RoomSessionController* session = &m_session;
    if (persist) {
        core::spawn(session->setAppVolume(value));
        core::spawn(m_service.saveAppVolume(value));
        return;
    }
    // Each move restarts the delay: moves at 0, 40 and 80 ms lead to one apply, at 170 ms. This
    // path does not save. The callback holds the session, not the panel.
    m_volumeTimer = m_scheduler.after(kApplyDelay, [session, value] { core::spawn(session->setAppVolume(value)); });
}

// Works like applyAppVolume(), but a final value goes only to the device service.
void AudioSettingsPanel::applyMicLevel(double value, bool immediate)
{
    m_levelTimer.reset();
    if (m_closed)
        return;
    if (immediate) {
        core::spawn(m_service.setMicVolume(value));
        return;
    }
    AudioDeviceService service = m_service;
    m_levelTimer = m_scheduler.after(kApplyDelay, [service, value]() mutable { core::spawn(service.setMicVolume(value)); });
}

QCoro::Task<> AudioSettingsPanel::pollPeak()
{
    QPointer<AudioSettingsPanel> self(this);
    AudioDeviceService service = m_service;
    const auto p = co_await service.getMicPeak();
    if (self && !self->m_closed)
        self->takePeak(p);
}

void AudioSettingsPanel::takePeak(std::optional<double> reading)
{
    // No reading becomes -1, which is below any visible peak, so 0.5 falls to 0.35. Before the
    // first real reading the peak is -1 as well and stays there.
    m_peak = decayPeak(m_peak, reading.value_or(-1.0));
    showPeak();
}

void AudioSettingsPanel::showPeak()
{
    // A negative peak means nothing has been read yet. Decay from zero or above never turns
    // negative, so once shown the meter stays and its bar sinks to empty.
    m_meter->setVisible(m_peak >= 0.0);
    // decayPeak() passes a rise on unlimited, so a reading above 1 is cut to a full bar here.
    m_meterBar->setValue(int(std::lround(std::clamp(m_peak, 0.0, 1.0) * kSliderSteps)));
    m_meterIcon->setPixmap(roomIcon(QStringLiteral("mic"), m_peak > 0.02 ? QColor(0x43, 0xA0, 0x47) : QColor(0x9E, 0x9E, 0x9E), 18));
}

void AudioSettingsPanel::openHelp()
{
    // The only choice closes the dialog, so the callback has nothing to do.
    auto* d = new RoomChoiceDialog(*window(),
                                   {QStringLiteral("audioHelp"), std::nullopt, {}, m_tr.tr("audio_pro_help_title"),
                                    m_tr.tr("audio_pro_help_body"), {{m_tr.tr("close"), {}, true}}},
                                   [](int) {});
    d->setLayoutDirection(layoutDirection());
}

}  // namespace kv::room
