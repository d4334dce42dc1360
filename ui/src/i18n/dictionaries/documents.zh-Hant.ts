// Traditional Chinese texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': '圖片處理失敗',
  'assemble.error.docxPack': 'docx 檔案打包失敗',
  'assemble.error.pdfPack': 'PDF 檔案打包失敗',
};

export default documents;
