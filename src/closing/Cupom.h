#pragma once
#include "closing/ImpressaoNaoConfigurada.h"
#include "closing/RegistroVenda.h"
#include "foundation/Impressao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The closing receipt: built from the recorded sale and printed only after the
// commit. A print failure leaves the sale recorded; the dialog offers a reprint.

struct ExtrasCupom {
    QStringList juntaMesa;   // JuntaMesa rows after the first print "Com/Mesa..:" lines
    QString garcom;          // the comanda waiter's name
    bool balcao = false;     // counter-sale comanda: no waiter line
    QString senha;           // SenhaVenda
    QString cpf;             // as typed, blank: no line
    QString abertura;        // CABMESA.HORA ("hh:mm:ss"); printed when DELIVERY is 0
    Decimal delivery;        // CABMESA.DELIVERY as stored
    QDateTime momento;       // the receipt's date and time (invalid: now)
};

// Fills the buffer with the receipt of a recorded sale.
void MontaCupom(ImpTexto& imptexto, const Venda& venda, const ResultadoVenda& registro,
                const ExtrasCupom& extras);

enum class EstadoCupom {
    Impresso,         // sent or shown
    NaoImpresso,      // setup.INI line 6 is "N" (or any other answer but "S"), or the destination says not to print
    SemConfiguracao,  // line 6 not answered yet: this terminal's print set-up was never confirmed
    Falhou            // the sale is recorded; the receipt can be printed again
};
// Told after a closing on a terminal whose print set-up has not answered whether receipts print.
inline const QString kCupomSemConfiguracao =
    AvisoImpressaoNaoConfigurada(QStringLiteral("A venda foi gravada"), QStringLiteral("do cupom"));
struct ResultadoCupom {
    EstadoCupom estado = EstadoCupom::NaoImpresso;
    QString mensagem;  // for Falhou: the notice offering the reprint; for SemConfiguracao: the notice
};

// Outputs a built receipt to the payment printer when setup.INI line 6 is "S",
// with the cash-drawer kick as its paper closing line.
// `comando`: the pitch command first on the printer path (the counter's receipt).
ResultadoCupom ImprimeCupom(const ImpTexto& imptexto, bool comando = false);
// The drawer kick the receipts send after their last line.
QString ComandoGavetaCupom();
