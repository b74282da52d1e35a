/*
 * Holds the test factories by name in a function-local static; adding a name again replaces it.
 */
#include "support/TestRegistry.h"

namespace TestRegistry {
std::map<std::string, Factory>& All()
{
    static std::map<std::string, Factory> all;
    return all;
}
bool Add(const char* name, Factory f)
{
    All()[name] = std::move(f);
    return true;
}
}  // namespace TestRegistry
