#pragma once
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

// Test classes register themselves; CMake reads the same macro lines to make one
// CTest entry per class (and per database mode for KESTROM_DB_TEST).
namespace TestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, Factory>& All();
bool Add(const char* name, Factory f);
}  // namespace TestRegistry

#define KESTROM_TEST(Class)                                                                     \
    static const bool kestrom_registered_##Class =                                               \
        TestRegistry::Add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
#define KESTROM_DB_TEST(Class) KESTROM_TEST(Class)
