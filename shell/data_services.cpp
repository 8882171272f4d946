#include "shell/data_services.h"

// Empty until the program's wiring hands its own over (app/program_wiring.cpp).
DATASERVICES DataServices = {};
