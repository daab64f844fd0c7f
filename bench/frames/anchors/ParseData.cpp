// The floor for a headless start: a process that only reads data.json, parses it with
// simdjson and walks every value, then writes one line, as the game answers its first request.
//
//   frames_anchor_parse DATA.json

#include <simdjson.h>

#include <cstdio>
#include <functional>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.load(argv[1]).get(root)) return 1;
    std::size_t strings = 0;
    std::function<void(simdjson::dom::element)> walk = [&](simdjson::dom::element e) {
        if (e.is_string()) strings += std::string_view(e).size();
        else if (e.is_array())
            for (auto item : simdjson::dom::array(e)) walk(item);
        else if (e.is_object())
            for (auto field : simdjson::dom::object(e)) walk(field.value);
    };
    walk(root);
    std::printf("{\"ok\":true,\"bytes\":%zu}\n", strings);
    std::fflush(stdout);
    return 0;
}
