#pragma once
// What reached the platform services during a run: the pictures handed to the share
// sheet, the links given to the URL opener and whether the game asked to quit. The
// platform services append to it when it is attached to the engine as a service
// (engine.setService(std::make_shared<PlatformRecord>())); the drive protocol's
// `platform` command reports it, and without one it reports empty lists. Only the newest
// kKept shares and links are kept, so a long session does not grow without bound.

#include <cstddef>
#include <deque>
#include <string>

namespace tessavel {

struct ShareRecord {
    std::string file;    // the PNG attachment
    std::string subject;
    std::string text;
};

struct PlatformRecord {
    static constexpr std::size_t kKept = 1000;

    std::deque<ShareRecord> shares;
    std::deque<std::string> urls;
    bool quit = false;

    void addShare(ShareRecord share) { keepNewest(shares, std::move(share)); }
    void addUrl(std::string url) { keepNewest(urls, std::move(url)); }

    template <typename T>
    static void keepNewest(std::deque<T>& list, T item) {
        list.push_back(std::move(item));
        if (list.size() > kKept) list.pop_front();
    }
};

} // namespace tessavel
