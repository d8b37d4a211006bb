// The application's built-in settings.
#pragma once

// The maker's web page, opened by a click on the logo of the title menu.
inline constexpr const char* MAKER_WEB_ADDRESS = "https://vantorellworks.example.org/";
