#pragma once
#include <QString>

class QWidget;

// The service screen's payment command (F9): the payment start (TFormRecDin,
// which may change the comanda and its couvert and service switches), the checks
// that the comanda exists and may be paid, and the closing dialog.
//
// mesa is the screen's table field. Answers false when the user may not take
// payments or cancelled the payment start (the screen then stays as it was);
// otherwise true, with the comanda worked on in *mesaPaga ("0" when none), after
// which the screen refreshes itself.
bool PagaComanda(QWidget* parent, const QString& mesa, QString* mesaPaga = nullptr);

// The closing dialog of the comanda `nome` once the payment start chose it: the
// checks that it exists and may be paid, then TFormFecCom.
void FechaComanda(QWidget* parent, const QString& nome);
