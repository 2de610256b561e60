#include "game/puzzle_game.h"
#include "platform/paths.h"
#include "ui/dialog_units.h"
#include "ui/language_module.h"
#include "ui/qt_desktop.h"
#include "ui/single_instance.h"
#include "ui/tessarine_app.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Stands in for the main window until it is built: the start picture in a
// window that closes like the main window does (its close button, not Escape).
class CStartPictureWindow : public QDialog {
public:
    CStartPictureWindow() {
        const CLanguageModule& module = LanguageModule();
        setWindowTitle(module.LoadString(32841));
        setWindowIcon(module.Icon());
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap::fromImage(module.Picture(StartPictureId)));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(picture);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape) {
            QDialog::keyPressEvent(event);
        }
    }
};

void RunMainWindow(CQtDesktop& desktop) {
    CStartPictureWindow window;
    desktop.AttachMainWindow(&window, nullptr);
    window.exec();
    desktop.AttachMainWindow(nullptr, nullptr);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();

    // The game object comes first: its construction reads the settings that
    // the start-up asks about.
    CQtDesktop desktop;
    CPuzzleGame game(desktop, platform::ProgramFolder());

    CSingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.Claim()) {
        return 0;
    }
    CTessarineApp app(game, [&] { RunMainWindow(desktop); });
    app.InitInstance();
    return 0;
}
