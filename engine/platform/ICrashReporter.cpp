/*
 * Turns a caught exception into a RecordError call with a readable class name.
 */
#include "engine/platform/ICrashReporter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

namespace {

// The demangler allocates with malloc, hence std::free as the deleter; if it fails, the raw type
// name is returned.
std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void ICrashReporter::RecordException(const std::exception& error, std::string_view where) noexcept {
    try {
        // std::exception is polymorphic, so typeid gives the thrown class, not the base.
        RecordError(error.what(), ReadableTypeName(typeid(error)), where);
    } catch (...) {
        RecordError(error.what(), {}, where);  // out of memory for the type name: the message still goes
    }
}

}  // namespace Engine
