#pragma once
#include "foundation/Acesso.h"

#include <QList>
#include <QString>
#include <QStringList>

// The main window's menu and button bar as data: each entry with the window it
// opens (by class name) or the command it runs, and the access rule it follows.
// An entry whose window has no registered opener stays hidden.
namespace MenuPrincipal {

// The refusal messages.
enum class Recusa { Nenhuma, R1, R2, R3 };
QString Texto(Recusa r);

enum class Comando {
    Janela,         // opens the entry's window
    Sair,           // closes the main window
    Terminal,       // sets this terminal's number
    ImagemCentral,  // chooses the central picture
    Backup,         // the backup and restore notice
    Despesas,       // the daily expenses window, only while a cash period is open
};

struct Item {
    QString menu;     // heading; empty for the button bar
    QString legenda;
    QString classe;   // the window it opens; empty for a command without one
    Regra regra = Regra::Aberta;
    int bit = 0;
    Recusa recusa = Recusa::Nenhuma;
    Comando comando = Comando::Janela;
    bool separadorAntes = false;
    bool reinstalaTeclas = false;  // the window replaces the key handler
};

// The eleven headings in their order.
QStringList Menus();
// Every menu entry, heading by heading, and then the nine buttons.
const QList<Item>& Itens();
// Whether the entry can show: a command, or a window with a registered opener.
bool Disponivel(const Item& item);

// "|         Caixa Fechado, Abrir primeiro o caixa      |"
QString CaixaFechado();

}  // namespace MenuPrincipal
