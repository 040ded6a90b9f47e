#pragma once
// The prompt builder's credits, worded once for the command-line texts and the about box. They
// are macros so that they join other literals.

#define KIVORAN_AUTHOR "Halvard Quennet"
#define KIVORAN_ARTIST "Ysolde Fenwarick"
#define KIVORAN_MAKER "Tarnwell Software"
#define KIVORAN_PRODUCT_LINE "Hearthside Utilities"
#define KIVORAN_RIGHTS "Copyright (C) 1993 " KIVORAN_MAKER ". All rights reserved."
