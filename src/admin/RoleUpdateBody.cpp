/*
 * Compares the edit sheet's fields with the values the sheet opened with and builds the ordered
 * JSON object, whose keys appear in the order they are added here.
 */
#include "admin/RoleUpdateBody.h"

namespace kv::admin {

nlohmann::ordered_json RoleUpdateBody::build() const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const QString& k : permissions.keys())
        keys.push_back(k.toStdString());
    body["permissions"] = std::move(keys);
    const QString name = nameField.trimmed();
    // Compared after trimming: a start name "Mods" typed as " Mods " adds nothing, and neither
    // does an emptied field.
    if (!name.isEmpty() && name != startName)
        body["newName"] = name.toStdString();
    if (chosenColor != startColor)
        body["colorKey"] = chosenColor.toStdString();
    // The password goes as typed, blanks included.
    if (!passwordField.isEmpty())
        body["password"] = passwordField.toStdString();
    if (deviceLock != startDeviceLock)
        body["deviceLockEnabled"] = deviceLock;
    return body;
}

}  // namespace kv::admin
