/*
 * Fills a context with the real folders, clock and log, as used by the shared SearcherManager.
 */
#include "search/background/searcher_context.h"

#include <cstdio>

#include "foundation/file_manager_ops.h"
#include "foundation/paths_generator.h"

SearcherContext SearcherContext::system() {
    const PathsGenerator& paths = PathsGenerator::GetInstance();
    SearcherContext context;
    context.home = paths.getHomeDirectory();
    context.caches = paths.buildCacheDirectory();
    context.downloads = paths.buildDownloadsDirectory();
    context.trash = paths.buildTrashDirectory();
    context.userApplications = paths.buildUserApplicationsDirectory();
    // May be none; the applications search then covers the user's folder alone and has no
    // candidates to measure on disk.
    context.localApplications = FileManagerOps::applicationFolderPath();
    context.currentDisk = PathsGenerator::getCurrentDiskDirectory();
    context.now = [] { return std::chrono::system_clock::now(); };
    // Ends each call with a newline, so a duplicates text, which already ends in one, is followed
    // by a blank line.
    context.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return context;
}
