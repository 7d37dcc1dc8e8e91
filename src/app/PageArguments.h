// The web page's address as the game's command line. The address's keys that name one of the
// command line's options become that option ("?seed=3&autoplay" is --seed=3 --autoplay); any other
// key (the fbclid or utm_source that social networks and mail add to a shared link, a typo) is
// left out, so that a shared link opens the game rather than a usage error.
#pragma once

#include <string>
#include <vector>

struct PageArguments {
    std::vector<std::string> arguments;  ///< the options, in the address's order
    std::vector<std::string> ignored;    ///< the keys left out, each once, in the address's order

    /// The log line naming the keys left out; "" when there are none.
    std::string IgnoredLine() const;
};

/// keysAndValues: the address's keys and values, decoded, one after the other (a key without a
/// value has ""); an odd last key has no value.
PageArguments SelectPageArguments(const std::vector<std::string>& keysAndValues);
