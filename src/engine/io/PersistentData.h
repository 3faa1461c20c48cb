#pragma once
// The application's persistent data folder: the per-user writable storage where the save file
// lives. Read and write files in it with Files and AtomicFileWriter.

#include <string>

namespace engine::PersistentData {

/// The folder's path, without a trailing slash: the one given to SetDirectory, otherwise
/// $XDG_DATA_HOME/spindrop when that variable holds an absolute path, otherwise
/// $HOME/.local/share/spindrop. It is not created here; writing a file into it creates it.
std::string Directory();
/// Overrides the folder (the app's data-folder option, tests); an empty path restores the
/// default. Set it before anything reads the folder: it is not guarded for other threads.
void SetDirectory(std::string path);

}  // namespace engine::PersistentData
