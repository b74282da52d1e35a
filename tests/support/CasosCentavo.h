#pragma once
#include <QString>
#include <QTest>

// Line values around the cent boundary, for every text that prints quantity x price:
// the exact product rounds once, so a fourth decimal of 5 never carries into the cents.
inline void TabelaCentavo()
{
    QTest::addColumn<QString>("quant");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("valor");
    QTest::newRow("9,9645") << "0,455" << "21,90" << "9,96";
    QTest::newRow("x,4449") << "0,115" << "21,26" << "2,44";
    QTest::newRow("x,4450") << "0,106" << "32,50" << "3,45";
    QTest::newRow("x,4499") << "0,105" << "42,38" << "4,45";
    QTest::newRow("x,4500") << "0,115" << "30,00" << "3,45";
    QTest::newRow("negative") << "-0,455" << "21,90" << "-9,96";
    QTest::newRow("whole") << "3" << "21,90" << "65,70";
}
