/*
 * Shows a modal dialog for one line of text and waits for the user to close it.
 */
#include "ui/address_dialog.h"

#include "resources/resource_ids.h"
#include "ui/language_module.h"

#include <QInputDialog>
#include <QLineEdit>

std::optional<QString> AskAddress(QWidget* parent) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(LanguageModule().LoadString(StringOpenAddressTitle));
    dialog.setLabelText(LanguageModule().LoadString(StringOpenAddressPrompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    // An address is long: room for most of it.
    dialog.resize(dialog.fontMetrics().averageCharWidth() * 72, dialog.sizeHint().height());
    // Cancelling gives no value, while accepting an empty line gives an empty string, so the
    // caller can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}
