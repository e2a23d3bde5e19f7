#pragma once

#include <QColor>
#include <QTextDocument>
#include <QWidget>

#include <optional>

namespace kv::legal {

// One paragraph of legal text with "**" bold stretches. The runs are built with character
// formats, never parsed as markup, so text from the server can never become live rich text.
class RichParagraph final : public QWidget {
    Q_OBJECT
public:
    RichParagraph(const QString& text, QColor base, std::optional<QColor> bold = std::nullopt,
                  QWidget* parent = nullptr);

    [[nodiscard]] QString plainText() const { return m_doc.toPlainText(); }
    [[nodiscard]] const QTextDocument& document() const { return m_doc; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyDirection();

    mutable QTextDocument m_doc;
};

}  // namespace kv::legal
