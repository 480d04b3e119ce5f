#pragma once

#include <stdexcept>

namespace zorbik::save {

// A failure of the saved-game store; what() is the message shown to the player (UTF-8).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zorbik::save
