#pragma once
#include "finance/ContaFuncionario.h"

#include <QStringList>
#include <memory>

class PageReport;

// The staff account card (Letter): opening balance, lines with the running balance, total.
class TFormValeFicQui {
public:
    explicit TFormValeFicQui(FichaVale ficha) : TabFicha(std::move(ficha)) {}

    FichaVale TabFicha;
    QString QRLabelFuncionario;  // code + " - " + name

    // Data, Historico, Débito, Crédito, Saldo.
    static QStringList Detalhe(const LinhaFicha& l);
    static QString Total(const FichaVale& f);
    std::unique_ptr<PageReport> Relatorio() const;
};
