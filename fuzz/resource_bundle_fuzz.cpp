// A language bundle as the window loads one: the check, then Qt's registration
// and a read of every file in it. What the check accepts, Qt must register and
// read within the bytes (AddressSanitizer watches); what it refuses never
// reaches Qt.
#include "ui/resource_bundle.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Qt reads the bundle in place: a copy of exactly the input's size makes
    // any read past it a finding.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!CheckResourceBundle(bytes, error)) {
        if (error.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    const auto* bundle = reinterpret_cast<const uchar*>(bytes.data());
    const QString root = QStringLiteral("/fuzz");
    if (!QResource::registerResource(bundle, root)) {
        __builtin_trap(); // the check passed a bundle that Qt refuses
    }
    {
        QDirIterator entries(u':' + root, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            QFile file(entries.next());
            if (file.open(QIODevice::ReadOnly)) {
                file.readAll();
            }
        }
    }
    // Nothing holds on to the bundle any more, so it must go.
    if (!QResource::unregisterResource(bundle, root)) {
        __builtin_trap();
    }
    return 0;
}
