#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kv::core {
class Translator;
}

namespace kv::profile {

// Asks for one picture file: its path, or "" when cancelled. Tests hand in their own.
using ImageFileChooser = std::function<QString(QWidget* parent)>;

// The system's file dialog for pictures.
[[nodiscard]] ImageFileChooser systemImageChooser();

// The picked picture as a data URL (DataUrlImage rules) or none when cancelled; a file that
// does not decode shows a message over the parent's window and gives none.
[[nodiscard]] std::optional<QString> pickImageAsDataUrl(QWidget* parent, const ImageFileChooser& choose,
                                                        const core::Translator& t, int maxWidth, int quality);

}  // namespace kv::profile
