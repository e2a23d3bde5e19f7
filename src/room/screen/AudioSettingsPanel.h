/*
 * Declares the room's audio dialog and the small pure functions behind its labels and meter. The
 * panel keeps its own copy of the device service but only references to the session and the
 * scheduler, so those two must outlive it. Values flow from the service into the optional members
 * and from there to the widgets; the sliders send them back through the two apply methods. The
 * getters expose this state and the widgets for reading from outside.
 */
#pragma once

#include "core/async/Scheduler.h"
#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"
#include "core/ui/ScrimOverlay.h"
#include "room/AudioDeviceService.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QSlider;
class QVBoxLayout;
class QProgressBar;
class QToolButton;

namespace kv::room {

class RoomSessionController;

// "3%" style label of a 0..1 slider: rounded half away from zero.
[[nodiscard]] QString percentLabel(double value);
// The meter's next shown value: a rise shows at once, anything else decays by 0.7.
[[nodiscard]] double decayPeak(double shown, double reading);
// A device's row title: its label, or its id when the label is blank.
[[nodiscard]] QString deviceTitle(const sfu::MediaDevice& device);

// The room's audio dialog: microphone and output lists, the microphone level, a live meter
// and the app volume. Closing it stops every timer; replies that come later are dropped.
class AudioSettingsPanel final : public core::ScrimOverlay {
    Q_OBJECT
public:
    // How long a dragged slider must rest before its value is applied.
    static constexpr std::chrono::milliseconds kApplyDelay{90};
    static constexpr std::chrono::milliseconds kMeterTick{100};

    AudioSettingsPanel(QWidget& window, core::AppLang language, RoomSessionController& session,
                       AudioDeviceService service, core::Scheduler& scheduler);
    ~AudioSettingsPanel() override;

    // Can be called again while a load is running; the latest call decides what is shown.
    QCoro::Task<> load();
    // persist applies and saves at once; without it the value waits kApplyDelay and is not saved.
    void applyAppVolume(double value, bool persist);
    void applyMicLevel(double value, bool immediate);
    // Asks for one peak and passes it to takePeak(), unless the panel has closed meanwhile.
    QCoro::Task<> pollPeak();
    // One meter reading (none: unreadable).
    void takePeak(std::optional<double> reading);

    [[nodiscard]] const std::optional<QList<sfu::MediaDevice>>& inputs() const { return m_inputs; }
    [[nodiscard]] const std::optional<QList<sfu::MediaDevice>>& outputs() const { return m_outputs; }
    [[nodiscard]] const std::optional<QString>& selectedInputId() const { return m_selectedInputId; }
    [[nodiscard]] const std::optional<QString>& selectedOutputId() const { return m_selectedOutputId; }
    [[nodiscard]] const std::optional<double>& micLevel() const { return m_micLevel; }
    [[nodiscard]] double appVolume() const { return m_appVolume; }
    [[nodiscard]] double peak() const { return m_peak; }
    [[nodiscard]] QSlider* appVolumeSlider() const { return m_volumeSlider; }
    [[nodiscard]] QSlider* micSlider() const { return m_micSlider; }
    [[nodiscard]] QLabel* appVolumeLabel() const { return m_volumeLabel; }
    [[nodiscard]] QWidget* meter() const { return m_meter; }
    [[nodiscard]] QWidget* inputList() const { return m_inputList; }
    [[nodiscard]] QWidget* outputList() const { return m_outputList; }
    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    void openHelp();

Q_SIGNALS:
    // Emitted once, at the first hide, close or destruction, so a slot must not rely on the panel
    // living on.
    void closing();

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void start();
    void stopTimers();
    void armMeter();
    void showLists();
    void fillList(QWidget* list, const std::optional<QList<sfu::MediaDevice>>& devices,
                  const std::optional<QString>& selected, bool input);
    QCoro::Task<> chooseInput(sfu::MediaDevice device);
    QCoro::Task<> chooseOutput(sfu::MediaDevice device);
    void showMicLevel();
    void showPeak();
    void onSlider(QSlider* slider, bool released);

    core::Translator m_tr;
    RoomSessionController& m_session;
    AudioDeviceService m_service;
    core::Scheduler& m_scheduler;
    // No value while loading, an empty list when there are no devices or listing failed.
    std::optional<QList<sfu::MediaDevice>> m_inputs, m_outputs;
    // Empty until the room's devices or the user name one; it decides which row is checked.
    std::optional<QString> m_selectedInputId, m_selectedOutputId;
    // Empty when the level could not be read, which hides its row.
    std::optional<double> m_micLevel;
    double m_appVolume = 1.0;
    // Negative until the first usable reading; the meter is hidden that long.
    double m_peak = -1.0;
    // Pending one-shot callbacks; resetting one cancels it, and setting a new one replaces the
    // old.
    std::unique_ptr<core::Scheduler::Pending> m_meterTimer, m_volumeTimer, m_levelTimer;
    // Goes from false to true once; every late reply and timer checks it.
    bool m_closed = false;
    // Counts the loads, so that a reply can tell whether a newer one has begun.
    quint64 m_loadEpoch = 0;

    QWidget* m_inputList = nullptr;
    QWidget* m_outputList = nullptr;
    QWidget* m_meter = nullptr;
    QProgressBar* m_meterBar = nullptr;
    QLabel* m_meterIcon = nullptr;
    QWidget* m_micRow = nullptr;
    QSlider* m_micSlider = nullptr;
    QLabel* m_micLabel = nullptr;
    QSlider* m_volumeSlider = nullptr;
    QLabel* m_volumeLabel = nullptr;
    QToolButton* m_refresh = nullptr;
};

}  // namespace kv::room
