#pragma once
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"

#include <QHash>
#include <QTabWidget>
#include <QTest>

// The service base of SemeiaComanda with a SUCO of 8,50 (no kitchen), cash settled
// at the sale, period date 05/03/24, terminal 2.
inline void SemeiaSuco()
{
    SemeiaComanda();
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS) values ('000013', 'SUCO', 8.5, '0')");
    Logon->Executa("update FORMAPAGA set NOME = 'Dinheiro', BX = 'S' where CD = 1");
    DataCaixaAtual = "05/03/24";
    NumTerminal = "2";
}

// The counter page of a screen shown as the active window, the code field focused.
inline bool AtivaBalcao(TFormBalcao& f)
{
    if (!AtivaJanela(f))
        return false;
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.Edit16->setFocus();
    return true;
}

// Keys as Teclas types them, "Escape" included; a word of `cliques` clicks into its
// widget instead (a field, a button).
inline void TeclasBalcao(const QString& teclas, const QHash<QString, QWidget*>& cliques)
{
    for (const QString& t : teclas.split(u' ', Qt::SkipEmptyParts)) {
        if (QWidget* w = cliques.value(t))
            QTest::mouseClick(w, Qt::LeftButton);
        else if (t == QLatin1String("Escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            Teclas(t);
        QCoreApplication::processEvents();
    }
}
