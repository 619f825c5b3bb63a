#include "simulate/simulate.h"
namespace simulate {
bool DrawPictures(const Results&, const std::string&, std::string&) { return true; }
}
