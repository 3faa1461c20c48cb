#pragma once
// Replaces files whole and atomically: the new text goes to a temporary file in the target's
// folder, is flushed to the storage device, and the temporary file is then renamed over the
// target. A crash or power loss at any point leaves either the previous file or the new one,
// never a mix of both.

#include <string>
#include <string_view>

namespace engine {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    virtual ~AtomicFileWriter() = default;

    /// Replaces (or creates) the file at `path` with `text`, creating missing parent folders.
    /// False when a step fails: `path` then keeps its previous content, the temporary file is
    /// removed, and `error` (when given) says which step failed and why.
    bool Replace(const std::string& path, std::string_view text, std::string* error = nullptr);

    /// Removes the temporary files that writers of `path` killed mid-write left beside it (its
    /// name followed by "." and six letters or digits); returns how many went. Call it before
    /// this process writes `path`: a temporary of a writer still running would go too.
    static int RemoveStaleTemporaries(const std::string& path);

protected:
    /// Writes all of `bytes` to the open file `fd`; false, with `error` set, when it cannot.
    /// The seam where tests make a write fail part way through.
    virtual bool WriteAll(int fd, std::string_view bytes, std::string& error);
};

}  // namespace engine
