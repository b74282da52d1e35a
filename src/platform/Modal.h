#pragma once
#include <QDialog>
#include <functional>

// Every modal window is shown through Modal::Run, so that a test can replace the
// user: its handler fills and accepts (or rejects) the window instead of exec().
namespace Modal {

using Handler = std::function<int(QDialog&)>;

// Fits the window into the screen it opens on (CabeNaTela), then runs it; under a
// test's Override the window keeps the size it was given.
int Run(QDialog& dialog);

// Sizes and places a window inside the area (a screen's available geometry): a
// maximised window fills it (also where no window manager maximises), any other
// keeps its size up to the area less its frame, and is centred in it.
void CabeNaTela(QWidget& janela, const QRect& area);
// The same on the available geometry of the screen the window opens on.
void CabeNaTela(QWidget& janela);
// The width at which a window manager shows the window's whole title (a bold
// title font, the icon and the three title buttons beside it).
int LarguraTitulo(const QWidget& janela);

// Installed by a test for its lifetime; nests (the innermost handler runs).
class Override {
public:
    explicit Override(Handler h);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

    Handler handler;
    int calls = 0;

private:
    Override* previous_;
};

}  // namespace Modal
