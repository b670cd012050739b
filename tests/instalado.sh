# Checks of installed files that the install test and the package gates
# (tools/package-gates) make alike; sourced by bash after the caller has
# defined fallar and $trabajo (e2e/comun.sh does, for the install test).

# metainfo_valida FILE: appstreamcli validates the metainfo with no error or
# warning (its info and pedantic remarks aside).
metainfo_valida() {
  appstreamcli validate --no-net "$1" >"$trabajo/appstream" 2>&1 ||
    fallar "appstreamcli validate:" "$trabajo/appstream"
  ! grep -q '^[EW]:' "$trabajo/appstream" || fallar "appstreamcli validate warns:" "$trabajo/appstream"
}

# manual_fechado PAGE: the manual page's source is dated in its .TH line.
manual_fechado() {
  grep -Eq '^\.TH CALCULADORA 1 "?[0-9]{4}-[0-9]{2}-[0-9]{2}' "$1" ||
    fallar "the manual page has no date:" <(head -n 1 "$1")
}
