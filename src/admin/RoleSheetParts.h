#pragma once

#include "admin/PermissionSet.h"
#include "admin/RoleColorChoices.h"
#include "core/i18n/Translator.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kv::admin {

class ModeratorsScreen;

// What the two role sheets share: the colour chips of the assignable colours, the permission
// rows of the chosen colour's defaults (or "no_moderators" when it has none), the device-lock
// row, a scrolling column with its bottom inset, and the way a sheet closes itself.
class RoleSheetParts : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] const QString& chosenColor() const { return m_color; }
    [[nodiscard]] const PermissionSet& chosenPermissions() const { return m_permissions; }
    [[nodiscard]] bool deviceLock() const { return m_deviceLock; }
    [[nodiscard]] QList<QPushButton*> colorChips() const { return m_chips; }
    [[nodiscard]] QList<QCheckBox*> permissionRows() const { return m_rows; }
    [[nodiscard]] QCheckBox* deviceLockRow() const { return m_lockRow; }
    [[nodiscard]] QLabel* noPermissionsLabel() const { return m_noRows; }
    [[nodiscard]] const QList<room::RoleColorRow>& colorChoices() const { return m_choices; }

    // A chip tap: the colour, and its defaults as the permissions.
    void chooseColor(const QString& key);
    // Closes the sheet holding the content (sends nothing).
    void closeSheet();

protected:
    RoleSheetParts(ModeratorsScreen& screen, QString startColor, PermissionSet startPermissions, bool deviceLock);

    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    [[nodiscard]] const core::Translator& translator() const { return m_t; }
    [[nodiscard]] QPointer<ModeratorsScreen> screen() const { return m_screen; }
    QWidget* addColorChips();
    QWidget* addPermissionArea();
    QCheckBox* addDeviceLockRow();
    [[nodiscard]] static QLabel* plainLabel(const QString& text, QWidget* parent, const char* style = nullptr);
    void addDivider();

private:
    void rebuildRows();
    void markChips();

    QPointer<ModeratorsScreen> m_screen;
    core::Translator m_t;
    RoleColorChoices m_colors;
    QList<room::RoleColorRow> m_choices;
    QString m_color;
    PermissionSet m_permissions;
    bool m_deviceLock = false;
    QVBoxLayout* m_column = nullptr;
    QList<QPushButton*> m_chips;
    QWidget* m_rowsArea = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<QCheckBox*> m_rows;
    QLabel* m_noRows = nullptr;
    QCheckBox* m_lockRow = nullptr;
};

}  // namespace kv::admin
