#pragma once

#include <QString>

#include <optional>

namespace kv::music {

// What the music sheet shows besides the controller's list.
struct MusicSheetState {
    // The sheet's own first playlist fetch runs.
    bool loading = true;
    // An upload runs.
    bool uploading = false;
    // The line of the status box; none: no box.
    std::optional<QString> status;
    // The status box has the success look (green) rather than the error look (red).
    bool statusOk = false;
};

}  // namespace kv::music
