// The temporary file a save writes in full before it renames it over the
// target: ".NAME.XXXXXX" beside the target NAME, readable by this user only,
// and locked for as long as the save holds it open. A save killed before its
// rename leaves its file behind, but not its lock, which goes with the
// process: that tells a file left behind from one that a running save (of
// this editor or of another copy) is still writing.
#pragma once

#include <string>

namespace velkaro::editor {

struct SaveTemporaryFile {
    int fd = -1;  // -1 when it could not be made (errno says why)
    std::string path;
};

// Makes and locks the temporary file for the target `name` in `folder`. The
// caller closes the descriptor, which releases the lock.
SaveTemporaryFile createSaveTemporaryFile(const std::string& folder, const std::string& name);

// Removes what earlier saves of the target `name` in `folder` left behind:
// the regular files in that folder named as createSaveTemporaryFile names
// them for this target, owned by this user and locked by no running save.
// Nothing else is touched: not a link, a folder, another user's file or the
// temporary file of another target. Failures are silent; a file that cannot
// be removed now is removed by a later save.
void removeLeftSaveTemporaryFiles(const std::string& folder, const std::string& name);

// Whether `fileName` is a name createSaveTemporaryFile gives for `name`:
// a dot, the name, a dot and six letters or digits.
bool isSaveTemporaryFileName(const std::string& fileName, const std::string& name);

}  // namespace velkaro::editor
