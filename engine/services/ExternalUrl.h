#pragma once
// Opens an address outside the game (a store page, a web page) in whatever the
// platform uses for it. The window app implements it with SDL_OpenURL; headless
// runs and tests use RecordingExternalUrl, which keeps every address asked for.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ExternalUrl {
public:
    virtual ~ExternalUrl() = default;
    virtual void Open(std::string_view url) = 0;
};

class RecordingExternalUrl final : public ExternalUrl {
public:
    void Open(std::string_view url) override { opened_.emplace_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
