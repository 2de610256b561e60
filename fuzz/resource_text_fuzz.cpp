// The menu, the dialog templates and the toolkit's texts of a language module,
// read as the module's loader reads its files: UTF-8 bytes into text.
#include "ui/resource_text.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    CMenuTemplate menu;
    if (!ParseMenuTemplate(text, menu, error) && error.isEmpty()) {
        __builtin_trap(); // a refusal always says why
    }
    for (const CMenuPopup& popup : menu) {
        for (const CMenuItem& item : popup.items) {
            StaticDisplayText(item.text);
        }
    }

    error.clear();
    std::vector<CDialogTemplate> dialogs;
    if (!ParseDialogTemplates(text, dialogs, error) && error.isEmpty()) {
        __builtin_trap();
    }
    for (const CDialogTemplate& dialog : dialogs) {
        for (const CControlTemplate& control : dialog.controls) {
            if (dialog.Find(control.id) == nullptr) {
                __builtin_trap();
            }
            StaticDisplayText(control.text);
        }
    }

    error.clear();
    CQtTexts texts;
    if (!ParseQtTexts(text, texts, error) && error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
