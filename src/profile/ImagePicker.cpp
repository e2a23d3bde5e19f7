/*
 * Lets the user choose a picture through an exchangeable chooser function and passes the path to
 * DataUrlImage for conversion. An empty path ends quietly, while a failed conversion is reported
 * to the user.
 */
#include "profile/ImagePicker.h"

#include "core/i18n/Translator.h"
#include "core/ui/MessageDialog.h"
#include "profile/DataUrlImage.h"

#include <QFileDialog>

namespace kv::profile {

ImageFileChooser systemImageChooser()
{
    return [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    };
}

std::optional<QString> pickImageAsDataUrl(QWidget* parent, const ImageFileChooser& choose, const core::Translator& t,
                                          int maxWidth, int quality)
{
    // An empty std::function would throw when called, so it is treated like a cancelled choice.
    if (!choose)
        return std::nullopt;
    const QString path = choose(parent);
    if (path.isEmpty())
        return std::nullopt;
    std::optional<QString> url = DataUrlImage::fromFile(path, maxWidth, quality);
    if (!url)
        core::showMessageDialog(parent, t.tr("image_unreadable"), t.lang());
    return url;
}

}  // namespace kv::profile
