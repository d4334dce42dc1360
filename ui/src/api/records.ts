// JSON records exchanged with the core (camelCase fields). Only the fields the page relies on are
// named; records keep any further fields the core sends.

export * from './records/caseRecords';
export * from './records/shotRecords';
export * from './records/fileRecords';
