#pragma once

#include "admin/SettingsPage.h"
#include "admin/WelcomeDraft.h"

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace kv::admin {

// The room's welcome message: the text (at most 500 units, typed or pasted), a preview card
// that follows the typing, and the card and text colours, each chosen from the default and
// the 32 palette colours. A colour that matches no entry (another client's lower-case digits)
// is shown as it is and saved unchanged unless chosen anew. Ends with the object it saved.
class WelcomeMessageEditor final : public SettingsPage {
    Q_OBJECT
public:
    WelcomeMessageEditor(QWidget& window, core::ApiClient& api, QString roomId, const core::WelcomeMessage& current,
                         core::AppLang language);

    // The draft as Save would send it (the text as typed; toJson trims).
    [[nodiscard]] WelcomeDraft draft() const;
    [[nodiscard]] QPlainTextEdit* textField() const { return m_text; }
    [[nodiscard]] QComboBox* cardColorChoice() const { return m_cardChoice; }
    [[nodiscard]] QComboBox* textColorChoice() const { return m_textChoice; }
    [[nodiscard]] QWidget* previewCard() const { return m_card; }
    [[nodiscard]] QLabel* previewText() const { return m_previewText; }
    // The colours the preview paints with.
    [[nodiscard]] QRgb previewCardColor() const;
    [[nodiscard]] QRgb previewTextColor() const;

    // A drop-down of 33 entries: the default (value none), then each palette colour as
    // "#RRGGBB"; the entry equal to current is selected. Choosing one hands its value to set.
    QComboBox* colorChoice(const std::optional<QString>& current, std::function<void(std::optional<QString>)> set);

protected:
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
    [[nodiscard]] QVariant savedResult() const override { return m_sent.toVariantMap(); }

private:
    void redraw();

    QPlainTextEdit* m_text = nullptr;
    std::optional<QString> m_bg;
    std::optional<QString> m_fg;
    QComboBox* m_cardChoice = nullptr;
    QComboBox* m_textChoice = nullptr;
    QWidget* m_card = nullptr;
    QLabel* m_previewText = nullptr;
    QJsonObject m_sent;
};

}  // namespace kv::admin
