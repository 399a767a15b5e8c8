// Leeres Programm für die Schichtenwächter: gebunden wird eine ganze Schicht
// mit allem unter ihr; fehlt dabei ein Name, ruft sie nach oben.
int main() { return 0; }
