// The office tests of the try-fill build their workbooks with the data-source tests' maker.
#include "data_source/WorkbookMaker.cpp"
