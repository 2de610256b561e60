#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The largest language bundle the program loads; its own are about 25 KB.
inline constexpr size_t MaxResourceBundleBytes = 16 * 1024 * 1024;
// What a bundle may hold, whatever its size: the program's own have ten
// entries, two folders deep.
inline constexpr uint64_t MaxResourceBundleNodes = 1024;
inline constexpr uint64_t MaxResourceBundleDepth = 16;

// Checks a compiled resource bundle (the "qres" format that Qt's rcc writes)
// before Qt is given it: Qt follows the bundle's offsets without looking, so a
// cut or forged bundle would make it read outside the data. True when the
// header is whole and every node of the tree, every name and every file's data
// lies inside the bytes, every name is a plain file name, the tree has no
// loops or shared nodes and at most MaxResourceBundleNodes entries nested at
// most MaxResourceBundleDepth deep, and every
// compressed file expands to at most MaxResourceBundleBytes. Zstandard
// compression, which the program's bundles never use, is refused. False with
// the reason in error otherwise.
bool CheckResourceBundle(std::string_view bytes, std::string& error);
