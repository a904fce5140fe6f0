-- Catalogue schema. Declared types give SQLite the right affinity and let the
-- query component type its fields; text compares without regard to case, as Jet does.
-- Dates are ISO text 'YYYY-MM-DD HH:MM:SS'.
CREATE TABLE linhaitem (
    idlinha     INTEGER PRIMARY KEY,
    descricao   VARCHAR(40) COLLATE NOCASE
);
CREATE TABLE imagens (
    idimagem    SMALLINT PRIMARY KEY,
    imagem      BLOB
);
CREATE TABLE item (
    iditem      VARCHAR(15) COLLATE NOCASE PRIMARY KEY,
    idgrupo     SMALLINT,
    tipo        VARCHAR(30) COLLATE NOCASE,
    produto     VARCHAR(30) COLLATE NOCASE,
    diamext     CURRENCY,
    esppista    CURRENCY,
    espmin      CURRENCY,
    alttotal    CURRENCY,
    diamcentral CURRENCY,
    diaminterno CURRENCY,
    diammaximo  CURRENCY,
    largurapista CURRENCY,
    PESOLIQ     CURRENCY,
    qtdfuros    SMALLINT,
    idimagem    SMALLINT,
    polegadas   VARCHAR(10) COLLATE NOCASE,
    milimetros  DOUBLE,
    componentesagregados LONGTEXT COLLATE NOCASE,
    diamcentral2 DOUBLE,
    lancamento  VARCHAR(1) COLLATE NOCASE,
    idlinha     INTEGER
);
CREATE TABLE montadora (
    idmontadora INTEGER PRIMARY KEY,
    descricao   VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE veiculo (
    idveiculo   INTEGER,
    idmontadora INTEGER,
    descricao   VARCHAR(50) COLLATE NOCASE,
    modelo      VARCHAR(50) COLLATE NOCASE,
    PRIMARY KEY (idveiculo, idmontadora)
);
CREATE TABLE aplicacao (
    iditem      VARCHAR(15) COLLATE NOCASE,
    idveiculo   INTEGER,
    idmontadora INTEGER,
    ano         VARCHAR(30) COLLATE NOCASE,
    anoini      DATETIME,
    anofim      DATETIME,
    eixo        VARCHAR(20) COLLATE NOCASE,
    emb         INTEGER,
    sistema     VARCHAR(50) COLLATE NOCASE,
    lado        VARCHAR(50) COLLATE NOCASE,
    classificacao VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE montadoraitemcodigo (
    idmontadora INTEGER,
    iditem      VARCHAR(15) COLLATE NOCASE,
    codigo      VARCHAR(20) COLLATE NOCASE
);
CREATE TABLE concorrente (
    idconcorrente INTEGER PRIMARY KEY,
    descricao   VARCHAR(25) COLLATE NOCASE
);
CREATE TABLE concorrenteitem (
    idconcorrente INTEGER,
    iditem      VARCHAR(15) COLLATE NOCASE,
    numero      VARCHAR(20) COLLATE NOCASE
);
CREATE TABLE mercado (
    idmercado   INTEGER PRIMARY KEY,
    descricao   VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE item_mercado (
    idmercado   INTEGER,
    iditem      VARCHAR(15) COLLATE NOCASE
);
CREATE TABLE atualizacao (
    data        DATETIME
);

CREATE INDEX aplicacao_item ON aplicacao (iditem);
CREATE INDEX aplicacao_veiculo ON aplicacao (idmontadora, idveiculo);
CREATE INDEX item_linha ON item (idlinha);
CREATE INDEX montadoraitemcodigo_codigo ON montadoraitemcodigo (codigo);
CREATE INDEX montadoraitemcodigo_montadora ON montadoraitemcodigo (idmontadora, codigo);
CREATE INDEX concorrenteitem_numero ON concorrenteitem (idconcorrente, numero);
CREATE INDEX concorrenteitem_item ON concorrenteitem (iditem);
CREATE INDEX item_mercado_item ON item_mercado (iditem, idmercado);
CREATE INDEX veiculo_montadora ON veiculo (idmontadora, descricao);
