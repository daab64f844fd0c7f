#pragma once
// What reached the platform services during a run: the pictures handed to the share
// sheet, the links given to the URL opener and whether the game asked to quit. The
// platform services append to it when it is attached to the engine as a service
// (engine.setService(std::make_shared<PlatformRecord>())); the drive protocol's
// `platform` command reports it, and without one it reports empty lists.

#include <string>
#include <vector>

namespace tessavel {

struct ShareRecord {
    std::string file;    // the PNG attachment
    std::string subject;
    std::string text;
};

struct PlatformRecord {
    std::vector<ShareRecord> shares;
    std::vector<std::string> urls;
    bool quit = false;
};

} // namespace tessavel
