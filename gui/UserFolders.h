// The user's own folder of configurations and resources: the documents
// folder + "Tavrin Entertainment/Velkaro 2/", holding configs/ and
// configuration_resources/ (a copy of the program's configuration template
// and a css/ folder). The runtime makes it when it saves its preferences,
// and the editor when it offers to save there, both in the same way.
#pragma once

#include <filesystem>

// The user folder of this user (QStandardPaths' documents folder).
std::filesystem::path standardUserFolder();

// Makes whatever of the user folder is missing: the folder, its configs/ and,
// when configuration_resources/ is missing, that folder with a copy of the
// template and an empty css/. Nothing that exists is changed; failures leave
// the folders that could not be made missing.
void makeUserFolders(const std::filesystem::path& userFolder, const std::filesystem::path& programTemplate);
