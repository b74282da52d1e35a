#pragma once
#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <memory>

class PageReport;

// The staff voucher receipt "R E C I B O" (A4).
class TFormImpRec {
public:
    Decimal Valor;
    QString Historico;    // printed whole
    QString Data;         // as typed
    QString Funcionario;  // the member's name, for the signature

    QStringList Linhas() const;
    std::unique_ptr<PageReport> Relatorio() const;
};
