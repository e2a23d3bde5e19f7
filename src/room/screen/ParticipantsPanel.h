#pragma once

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;

namespace kv::core {
class Translator;
}

namespace kv::room {

class ParticipantsModel;
class ParticipantTileDelegate;

// The side panel of the room: header with the count, the sorted member list (or "entering"),
// and the footer with the product mark and the audio settings button.
class ParticipantsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    ParticipantsPanel(ParticipantsModel& model, ParticipantTileDelegate& delegate, QWidget* parent = nullptr);

    void retranslate(const core::Translator& t);
    void setBackgroundPicture(const QImage& picture);
    [[nodiscard]] const QImage& backgroundPicture() const { return m_background; }
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QListView* list() const { return m_list; }
    [[nodiscard]] QLabel* enteringLabel() const { return m_entering; }
    [[nodiscard]] QPushButton* audioSettingsButton() const { return m_audio; }

Q_SIGNALS:
    void audioSettingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ParticipantsModel& m_model;
    QLabel* m_headerIcon;
    QLabel* m_header;
    QListView* m_list;
    QLabel* m_entering;
    QPushButton* m_audio;
    QString m_title = QStringLiteral("participants");
    QImage m_background;
};

}  // namespace kv::room
