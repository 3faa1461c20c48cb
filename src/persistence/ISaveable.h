#pragma once
// The contract of everything whose state survives a restart: it names its section of the save
// file and hands the save store its current state when the store writes the file.

#include <string>

#include "persistence/SaveValue.h"

namespace Tarnwick {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    /// The section key in the save file; constant, and unique among the registered saveables.
    virtual std::string SaveId() const = 0;
    /// The current state to store, in the key order it is to be written.
    virtual SaveMap Save() const = 0;
};

}  // namespace Tarnwick
