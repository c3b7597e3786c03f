#pragma once

#include <memory>
#include <string>

#include "engine/platform/StringTable.h"

namespace Engine {

/// The outcome of one asynchronous string table load, handed to its completion callback on the
/// main thread. Done from then on: either a table or an error, never both.
class StringTableLoad {
public:
    StringTableLoad(std::string tableName, std::string locale)
        : _tableName(std::move(tableName)), _locale(std::move(locale)) {}

    const std::string& TableName() const { return _tableName; }
    const std::string& Locale() const { return _locale; }
    bool IsDone() const { return _done; }
    bool Succeeded() const { return _table != nullptr; }
    /// The loaded table, or null when the load failed.
    const std::shared_ptr<const StringTable>& Table() const { return _table; }
    /// Why the load failed (the file and the reason); empty on success.
    const std::string& Error() const { return _error; }

    void Complete(std::shared_ptr<const StringTable> table) {
        _table = std::move(table);
        _done = true;
    }
    void Fail(std::string error) {
        _error = std::move(error);
        _done = true;
    }

private:
    std::string _tableName;
    std::string _locale;
    std::shared_ptr<const StringTable> _table;
    std::string _error;
    bool _done = false;
};

}  // namespace Engine
