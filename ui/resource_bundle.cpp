/*
 * Walks the tree of a compiled resource bundle from its root and stops with a reason at the first
 * broken rule. The header gives the offsets of the tree, the names and the data; nodes still to be
 * checked wait on an explicit stack, so deep nesting uses no call stack. The reader's Number does
 * no range check of its own, so a Holds test must cover the bytes first. Offsets are added in 64
 * bits, so sums of the bundle's 32-bit numbers cannot wrap.
 */
#include "ui/resource_bundle.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr uint16_t Compressed = 0x01;
constexpr uint16_t Directory = 0x02;
constexpr uint16_t CompressedZstd = 0x04;

class CBundleReader {
public:
    explicit CBundleReader(std::string_view bytes) : m_bytes(bytes) {}

    // True when the count bytes from offset lie inside the bundle.
    bool Holds(uint64_t offset, uint64_t count) const {
        // Subtracting after the first test avoids offset + count, which could wrap. With 20 bytes,
        // offset 18 and count 4, 4 <= 2 fails.
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    // A big-endian number of the given width; the caller has checked Holds.
    uint32_t Number(uint64_t offset, int width) const {
        uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            // The cast keeps a byte of 0x80 or more from being sign-extended. Bytes 01 02 give 1 *
            // 256 + 2 = 258.
            value = (value << 8) | static_cast<uint8_t>(m_bytes[static_cast<size_t>(offset) + i]);
        }
        return value;
    }

private:
    std::string_view m_bytes;
};

bool Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}
} // namespace

bool CheckResourceBundle(std::string_view bytes, std::string& error) {
    const CBundleReader bundle(bytes);
    // The 20 bytes cover the magic and the four numbers read below; version 3 has a fifth, hence
    // its own test for 24.
    if (!bundle.Holds(0, 20) || bytes.substr(0, 4) != "qres") {
        return Fail(error, "not a resource bundle");
    }
    const uint32_t version = bundle.Number(4, 4);
    if (version < 1 || version > 3 || (version == 3 && !bundle.Holds(0, 24))) {
        return Fail(error, "unknown resource bundle version " + std::to_string(version));
    }
    // Version 3 lists the compressions used; Qt refuses one it lacks.
    if (version == 3 && (bundle.Number(20, 4) & ~uint32_t{Compressed}) != 0) {
        return Fail(error, "unknown resource bundle compression");
    }
    const uint64_t tree = bundle.Number(8, 4);
    const uint64_t data = bundle.Number(12, 4);
    const uint64_t names = bundle.Number(16, 4);
    // Version 2 added each node's time of last change.
    const uint64_t nodeBytes = version >= 2 ? 22 : 14;
    const auto nodeOffset = [&](uint64_t node) { return tree + node * nodeBytes; };

    // An upper bound, not the true count: 100 bytes of version 1 give 100 / 14 + 1 = 8. It limits
    // the size of seen, while Holds decides whether a node really fits.
    const uint64_t nodeCount = bytes.size() / nodeBytes + 1;
    std::vector<bool> seen;
    std::vector<std::pair<uint64_t, uint64_t>> pending{{0, 0}}; // node, depth
    uint64_t pushed = 1;
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const std::string where = "resource node " + std::to_string(node);
        if (node >= nodeCount || !bundle.Holds(nodeOffset(node), nodeBytes)) {
            return Fail(error, where + " lies outside the bundle");
        }
        if (seen.size() <= node) {
            seen.resize(static_cast<size_t>(node) + 1);
        }
        if (seen[static_cast<size_t>(node)]) {
            return Fail(error, where + " is reached twice");
        }
        seen[static_cast<size_t>(node)] = true;
        const uint64_t at = nodeOffset(node);
        const uint16_t flags = static_cast<uint16_t>(bundle.Number(at + 4, 2));
        if (node != 0) { // the root has no name
            const uint64_t name = names + bundle.Number(at, 4);
            // A name is a two-byte length, four bytes not looked at here, then two bytes per
            // character. The first Holds must pass before the length is read for the second.
            if (!bundle.Holds(name, 6) || !bundle.Holds(name + 6, 2 * bundle.Number(name, 2))) {
                return Fail(error, where + ": its name lies outside the bundle");
            }
            // A name that is empty, "." or "..", or holds a separator, would
            // make a path that walks into itself.
            const uint32_t length = bundle.Number(name, 2);
            bool dotsOnly = true;
            for (uint32_t i = 0; i < length; ++i) {
                const uint32_t character = bundle.Number(name + 6 + 2 * i, 2);
                if (character == '/' || character == 0) {
                    return Fail(error, where + ": its name holds a separator");
                }
                dotsOnly = dotsOnly && character == '.';
            }
            // "." and ".." are refused here, while "..." passes because its length is 3.
            if (length == 0 || (dotsOnly && length <= 2)) {
                return Fail(error, where + ": its name is no file name");
            }
        }
        // What remains is 0 or Compressed for a file and exactly Directory for a folder; the root
        // must be a folder.
        if ((flags & ~(Compressed | Directory | CompressedZstd)) != 0 ||
            (flags & CompressedZstd) != 0 || ((flags & Directory) != 0 && flags != Directory) ||
            (node == 0 && flags != Directory)) {
            return Fail(error, where + ": unknown flags " + std::to_string(flags));
        }
        if ((flags & Directory) != 0) {
            const uint64_t count = bundle.Number(at + 6, 4);
            const uint64_t first = bundle.Number(at + 10, 4);
            // Children always follow their folder, which rules out loops.
            if (count != 0 && (first <= node || first + count > nodeCount ||
                               !bundle.Holds(nodeOffset(first), count * nodeBytes))) {
                return Fail(error, where + ": its entries lie outside the bundle");
            }
            // A tree holds each node once: more entries than nodes means sharing.
            pushed += count;
            if (pushed > nodeCount) {
                return Fail(error, where + ": more entries than the bundle holds");
            }
            // Tested before the loop below pushes the entries, so the stack stays within the
            // limit. The root counts as one, which leaves 1023 for the rest.
            if (pushed > MaxResourceBundleNodes) {
                return Fail(error, "more than " + std::to_string(MaxResourceBundleNodes) +
                                       " resource entries");
            }
            // The root has depth 0. A folder at depth 16 is accepted only when it is empty, since
            // its entries would be at 17.
            if (count != 0 && depth == MaxResourceBundleDepth) {
                return Fail(error, where + ": folders nested more than " +
                                       std::to_string(MaxResourceBundleDepth) + " deep");
            }
            for (uint64_t child = first; child < first + count; ++child) {
                pending.emplace_back(child, depth + 1);
            }
            continue;
        }
        // The field at offset 10 is the first child in a folder but the data offset in a file, so
        // folders must have left the loop round by now. The data starts with its four-byte length.
        const uint64_t content = data + bundle.Number(at + 10, 4);
        if (!bundle.Holds(content, 4) || !bundle.Holds(content + 4, bundle.Number(content, 4))) {
            return Fail(error, where + ": its data lies outside the bundle");
        }
        // zlib data starts with its expanded size.
        if ((flags & Compressed) != 0 && (bundle.Number(content, 4) < 4 ||
                                          bundle.Number(content + 4, 4) > MaxResourceBundleBytes)) {
            return Fail(error, where + ": its data expands too far");
        }
    }
    // Only nodes reachable from the root were checked; other bytes of the bundle are not looked
    // at.
    return true;
}
