#pragma once
#include "foundation/Cadastro.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QTableWidget;
class QObject;
class QWidget;

// Field behaviour shared by the table-service dialogs.

// Enter (or the keypad's Enter) in `de` is swallowed and moves the focus to `para`,
// instead of reaching the dialog's default button.
void EnterMoveFoco(QWidget* de, QWidget* para);

// Everything typed or pasted into the edit turns upper case.
void Maiusculas(QLineEdit* edit);

// The select-on-entry rule and the one-letter answers are the foundation's.
using Cadastro::SelecionaAoEntrar;
using Cadastro::UmaLetra;

// The field's exit step: runs `saida` when the focus leaves the widget for another
// one of its window (not for a message box or another program), once it settled.
void AoSair(QWidget* campo, QObject* contexto, std::function<void()> saida);
// The same, telling the step whether the focus left by the keyboard (Tab, Enter)
// rather than by a click or by the program.
void AoSair(QWidget* campo, QObject* contexto, std::function<void(bool teclado)> saida);

// The exit step of a field whose checks may ask or tell something (`saida`), when
// the next field is a free text (`texto`): a question or notice raised while that
// text is typed takes its keys ("CLIENTE MUDOU" left "MUDOU"). Leaving the field
// for the text therefore only runs `formata`, and `saida` waits until the text is
// left for another field, or until the answered call runs it (the confirmation
// calls it first). Leaving the field for anywhere else runs `saida` as AoSair does.
std::function<void()> SaidaAntesDoTexto(QWidget* campo, QWidget* texto, QObject* contexto,
                                        std::function<void()> formata, std::function<void()> saida);

// A read-only list with one selected row and the given column headings.
QTableWidget* NovaGrade(const QStringList& colunas, QWidget* parent);

// Every column of the grid whole, with no horizontal scroll bar: each as wide as its
// heading and cells, the grid as wide as its columns. The name column `colunaNome`
// takes what its longest name needs, within what a 1024-pixel screen leaves; a name
// still longer is cut and shown whole as the cell's tooltip. Run after each fill.
void ColunasInteiras(QTableWidget* grade, int colunaNome);

// A whole number of digits only, within int range (blanks around allowed).
std::optional<int> NumeroInteiro(const QString& text);

// A table or comanda name as typed: a whole number becomes six digits ("000005"),
// any other text is trimmed.
QString MesaDigitada(const QString& text);
