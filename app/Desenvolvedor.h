#pragma once
// Developer mode: a marker file named in the settings switches on the SQL error box of
// queries that open empty.
struct uAmbiente;

void InstalaModoDesenvolvedor(uAmbiente& ambiente);
