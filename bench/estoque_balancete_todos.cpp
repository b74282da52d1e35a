// The stock balance report over a year of stock-card rows (1.5 million over
// 20,000 products) for all products, against its floor; goal under 1 s.
#include "common/BenchBalancete.h"

int main(int argc, char** argv) { return BenchEstoque::MainBalancete(argc, argv, true); }
