#pragma once
#include "support/ProcessoFilho.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// A real X display of a test's own, where the real program runs and is typed at as a
// person at the till types: Xvfb, a window manager (openbox) and keys sent through
// the server's XTEST extension (xdotool), so that they reach the program by the road
// a keyboard's keys take, through the X server and the window manager's focus.
// Everything it starts ends with it.
class TelaX {
public:
    // `pasta`: where the screenshots and the programs' logs go. Without a window
    // manager (`gerenciador` false) the program alone gives its windows the keyboard.
    explicit TelaX(QString pasta, bool gerenciador = true);
    ~TelaX();
    TelaX(const TelaX&) = delete;
    TelaX& operator=(const TelaX&) = delete;

    // The server and the window manager are up; else why not.
    bool Pronta(QString* erro) const;
    QString Tela() const { return tela_; }

    // `base` with this display and Qt on X11.
    QProcessEnvironment Ambiente(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The title of the window that has the keyboard ("" when none).
    QString Ativa() const;
    // The titles of the windows on screen, for a failure's message.
    QStringList Visiveis() const;
    // Waits at most `limiteMs` until the window titled `titulo` has the keyboard, and
    // has kept it for `firmeMs` (a window that is in front only between two others,
    // one closing and the next opening, is not yet the one to type at).
    bool EsperaAtiva(const QString& titulo, int limiteMs = 90000, int firmeMs = 0) const;

    // Keys typed at the window that has the keyboard, `intervaloMs` apart (0: a
    // burst). `teclas` are separated by blanks; a key's name (Return, Tab, Escape,
    // BackSpace, space, F1..F12, Up, Down, shift+3, alt+n, ...) is that key, and
    // anything else is typed character by character ("12", "JOAO", "8,50").
    bool Digita(const QString& teclas, int intervaloMs) const;
    // The keysyms `teclas` stands for, in order.
    static QStringList Simbolos(const QString& teclas);

    // Pictures of the window in front and of the whole screen, saved in the folder
    // as `nome`-janela.png and `nome`-tela.png; their paths ("" when none was taken).
    QString Foto(const QString& nome) const;

    // The window manager stopped (`segura`) or going again: while it is stopped no
    // window is mapped or given the keyboard, as on a machine too loaded to run it.
    // False without a window manager.
    bool SeguraGerenciador(bool segura) const;

    // Runs an X tool of the display; its standard output, trimmed.
    QString Roda(const QString& programa, const QStringList& args, int limiteMs = 30000,
                 bool* ok = nullptr) const;

private:
    QString pasta_;
    QString tela_;  // ":n"
    QString erro_;
    std::unique_ptr<ProcessoFilho> xvfb_;
    std::unique_ptr<ProcessoFilho> gerenciador_;
};
