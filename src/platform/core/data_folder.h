// Where the data files are: the folder "data" beside the executable, found from the executable's own path.
#pragma once

#include <string>

std::string ExecutableDataFolder();              // "<directory of /proc/self/exe>/data"
void SetDataFolderPath(const std::string& folder);   // "" goes back to ExecutableDataFolder()
const std::string& DataFolderPath();             // ExecutableDataFolder() unless set
// The full path of a file named relative to the data folder; "" for a name that is absolute or climbs out
// of the folder with "..".
std::string DataPath(const std::string& relative);
